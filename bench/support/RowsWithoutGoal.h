#pragma once

// How long the rows without a goal run. scripts/bench runs every row
// REPETITIONS (5) times unless the row names fewer, and judges every goal on
// the medians of those five; a row that no goal reads may run shorter, and
// the line above the table names the rows that ran fewer repetitions.

// A row of a second or more per repetition (a whole large file opened, a
// child process that lays the hall): three repetitions.
constexpr int kLongRowRepetitions = 3;

// A row of milliseconds or less per iteration: a tenth of a second of
// iterations per repetition instead of the library's half second, still
// hundreds of iterations.
constexpr double kShortRowMinTime = 0.1;
