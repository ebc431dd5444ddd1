/*
 * Answers each surname request with the same name, without drawing from the random generator.
 */
#include "players/surnames.h"

namespace pm {

namespace {
constexpr std::string_view placeholder[] = {"Smith"};
}

Name drawSurname(Random&) { return Name("Smith"); }
int surnameGroupFor(int) { return 1; }
std::span<const std::string_view> surnameGroup(int) { return placeholder; }

}  // namespace pm
