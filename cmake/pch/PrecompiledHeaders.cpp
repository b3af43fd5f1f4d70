// The precompiled header targets (cmake/QuarnPrecompiledHeaders.cmake) build
// their header with a source of their own; this empty unit is that source.
