# ccache with base_dir at the source root and hash_dir off: a clean clone of
# the repository in another folder hits the cache built by an earlier clone.
find_program(QUARN_CCACHE ccache)
if(QUARN_CCACHE)
  set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      ${QUARN_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
