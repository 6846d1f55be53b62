#pragma once

#include <cstddef>
#include <string>
#include <utility>

// The number of single-character edits (insertions, deletions, replacements) that turn a into b.
std::size_t editDistance(const std::string& a, const std::string& b);

// The known name a word most likely stands for, where a program names what it would have taken
// instead of an unknown word: each known name is offered in turn, and the first of the fewest
// edits away is kept.
class NearestName {
  public:
    explicit NearestName(std::string word) : word(std::move(word)) {}

    // Keeps only names fewer than edits away, and none the word shares nothing with (as many
    // edits as the name has characters): a likely typo, not a guess.
    NearestName& typoWithin(std::size_t edits) {
        limit = edits;
        return *this;
    }

    void offer(const std::string& name);

    // The nearest name offered, or empty when none was near enough.
    const std::string& found() const { return nearest; }

  private:
    std::string word;
    std::size_t limit = 0; // 0: any name counts
    std::string nearest;
    std::size_t nearestEdits = 0;
    bool any = false;
};
