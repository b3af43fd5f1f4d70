# ccache with base_dir at the source root and hash_dir off: a clean clone of
# the repository in another folder hits the cache built by an earlier clone.
# The sloppiness lets it cache compiles that use the precompiled headers
# (cmake/QuarnPrecompiledHeaders.cmake): a freshly built header is newer
# than the compile that reads it, and its macros are in the header itself;
# pch_external_checksum hashes a header's .sum file instead of the header
# where one exists.
find_program(QUARN_CCACHE ccache)
if(QUARN_CCACHE)
  set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_PCH_EXTSUM=true
      ${QUARN_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
