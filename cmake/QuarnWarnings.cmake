# Strict warnings on the project's own targets only, and the shared
# precompiled headers (cmake/QuarnPrecompiledHeaders.cmake).
# -ffp-contract=off: floating point is behaviour; a fused multiply-add would
# change results that the geometry and the laying compare exactly.
function(quarn_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wno-unused-parameter
    -ffp-contract=off)
  quarn_precompile_headers(${target})
endfunction()
