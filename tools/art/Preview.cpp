#include "tools/art/Preview.h"

bool writePreview(const std::string&, const std::string&, std::string& error) {
    error = "preview not written yet";
    return false;
}
