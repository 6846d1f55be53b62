#pragma once

#include "checks/DungeonCheck.h"

#include <string>
#include <vector>

// One line per finding, errors then warnings, those that follow from another after the rest
// (marked so), each "PATH:LINE:COLUMN: error: ..." (the form compilers use, so an editor jumps
// to it). Bytes a terminal would act on are shown as \xNN.
std::vector<std::string> findingLines(const std::string& path, const std::string& text,
                                      const DungeonReport& report);

// What the checker prints for a report on the file at path holding text: one line per error,
// then per warning, each "PATH:LINE:COLUMN: error: ..." (the form compilers use, so an editor
// jumps to it), then "PATH: " and the summary. Bytes a terminal would act on are shown as \xNN.
std::vector<std::string> checkReportText(const std::string& path, const std::string& text,
                                         const DungeonReport& report);
