// The string numbers of the importer's name and its subtitle: the main
// window's caption and the about box show them.
#pragma once

#include <cstdint>

constexpr uint32_t kProgramTitle = 150;
constexpr uint32_t kProgramSubtitle = 151;
