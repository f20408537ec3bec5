#pragma once
// A plain, literal rendering of the pattern automaton as the design describes it:
// linked trie nodes, failure links found by walking, holders with segment lists and
// hit lists searched in full. Slow on purpose; the tests compare the engine with it.
#include <cstdint>
#include <string>
#include <vector>

namespace reference {

int scan(const std::vector<std::string>& patterns, const std::vector<std::uint8_t>& bytes);

} // namespace reference
