# The ci preset compiles the targets listed below in batches of sources (a
# unity build): the sanitizer build then compiles the headers and the inline
# functions a batch shares once instead of once per source. The release and
# fuzz builds keep one unit per source, so a missing #include still shows
# there.
#
# A batch is one translation unit: what a source keeps in its anonymous
# namespace, its static functions, its macros and its using-directives meet
# the other sources of its batch. A target comes onto this list once its
# sources build together; a source that keeps a name of its own which
# another source of the target uses for something else is named after
# OWN_UNITS and compiled alone. A name that belongs to one file (a case
# table of a test, a constant of one class) is clearest as it is; where two
# files hold a copy of one helper, the helper goes into a shared header
# instead.
option(QUARN_UNITY_BUILD "Compile the listed targets in batches of sources" OFF)

# Sources in a batch; the batches of a big target still build in parallel.
set(QUARN_UNITY_BATCH_SIZE 12)

# quarn_unity_build(<target> [OWN_UNITS <source>...]): sources relative to
# the source root.
function(quarn_unity_build target)
  cmake_parse_arguments(PARSE_ARGV 1 U "" "" "OWN_UNITS")
  if(NOT QUARN_UNITY_BUILD OR NOT TARGET ${target})
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUARN_UNITY_BATCH_SIZE})
  # GCC takes every source of a batch but the batch file for a header and
  # warns where a class derives from one of a source's anonymous namespace
  # (a test fixture and its TEST_F cases); within one source that is sound.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  if(U_OWN_UNITS)
    list(TRANSFORM U_OWN_UNITS PREPEND ${PROJECT_SOURCE_DIR}/)
    set_source_files_properties(${U_OWN_UNITS} TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

quarn_unity_build(platform_core)
quarn_unity_build(platform_core_tests OWN_UNITS
  platform/core/xml/tests/xmldocument_test.cpp)     # ReadAll, as in atomicwrite_test.cpp
quarn_unity_build(quarn_catalog)
quarn_unity_build(quarn_catalog_tests)
quarn_unity_build(quarn_engine OWN_UNITS
  quarn/engine/contour/CArcSegment.cpp              # Scaled, as in CBezierSegment.cpp
  quarn/engine/decor/CTileAreaDecorMatching.cpp     # the decor messages, as in CTileAreaDecorEditing.cpp
  quarn/engine/laying/CLatticeWalk.cpp              # Cross, as in PlanGeometry.cpp
  quarn/engine/laying/CTileAreaLaying.cpp           # IsOn, as in CTileAreaDrawing.cpp; kPi
  quarn/engine/laying/LayingLattice.cpp             # kPi, as in PatternLaying.cpp
  quarn/engine/laying/TilePictureCache.cpp          # kSharedBudget, as in DrawnLayingCache.cpp
  quarn/engine/polygon/PolygonSetOperation.cpp      # At, IsNear, IsInputVertex, as in CRegionPolygon.cpp
  quarn/engine/tile/CAreaTilePictures.cpp           # IsQuarterTurn, as in CAreaTile.cpp
  quarn/engine/undo/CUndoRecord.cpp)                # Has, as in CTileAreaDecorEditing.cpp
