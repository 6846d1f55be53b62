#include "data/PackIndex.h"

#include "data/PackFormat.h"

#include <algorithm>

namespace {

// The slot of nameHash in slots, or nullptr.
template <typename Slots> auto slotOf(Slots& slots, std::uint32_t nameHash) {
    auto it = std::find_if(slots.begin(), slots.end(),
                           [&](const auto& slot) { return slot.nameHash == nameHash; });
    return it == slots.end() ? nullptr : &*it;
}

} // namespace

bool PackIndex::build(std::istream& file, std::int64_t length, const FileIdentity& source) {
    slots.clear();
    for (const std::string& name : knownEntryNames())
        slots.push_back({hashName(name), false, {}});
    ready = false;
    PackWalker walker(file, length);
    if (length < 0 || !walker.start())
        return false;
    std::size_t left = slots.size();
    while (left > 0 && walker.next()) {
        Slot* slot = slotOf(slots, walker.header.nameHash);
        if (slot && !slot->found) {
            slot->found = true;
            slot->place = {walker.dataOffset, walker.header.storedSize, walker.header.unpackedSize};
            --left;
        }
        if (!walker.skip())
            break;
    }
    // Once every name is found the rest of the pack is never looked at, as a scan would not.
    fault = left > 0 ? walker.fault : PackFault::None;
    faultHash = walker.header.nameHash;
    indexed = source;
    ready = true;
    return true;
}

bool PackIndex::covers(std::uint32_t nameHash) {
    return knownEntryName(nameHash) != nullptr;
}

PackLookup PackIndex::find(std::uint32_t nameHash, PackEntryPlace& place) const {
    const Slot* slot = slotOf(slots, nameHash);
    if (slot && slot->found) {
        place = slot->place;
        return PackLookup::Found;
    }
    return endOfScan(fault, faultHash, nameHash);
}

PackLookup PackIndex::endOfScan(PackFault fault, std::uint32_t faultHash, std::uint32_t nameHash) {
    // A partial last header counts as the end, and so does another entry whose bytes run off the
    // end. The wanted entry doing so is a broken pack.
    const bool absent = fault == PackFault::None || fault == PackFault::TruncatedHeader ||
                        (fault == PackFault::PastEnd && faultHash != nameHash);
    return absent ? PackLookup::Absent : PackLookup::Broken;
}
