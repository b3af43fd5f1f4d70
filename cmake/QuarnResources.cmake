# Resource bundles: the texts, pictures and templates of a program, kept
# beside it as one Qt binary resource file.
#
# quarn_add_resource_bundle(<Name> FOLDER <res folder>)
#   Builds build/<preset>/bin/<Name>.rcc (target <Name>_rcc, part of ALL) from
#   <res folder>: the string tables <res folder>/strings/*.tsv merged into
#   "strings.tsv" (a duplicate id or a malformed line fails the build), and
#   every other file of the folder under its path there ("bitmaps/x.png").
#   A program loads it with platform::LoadProgramBundle (strings/ProgramBundle.h).
#
# quarn_add_compiled_strings(<target> FOLDER <res folder> FUNCTION <name>)
#   Compiles the string tables of <res folder>/strings/*.tsv into <target>:
#   `const platform::StringTable& <name>()` returns them (for a library that
#   carries its own texts). The same checks as for a bundle.
#
# The tables are merged by quarn_merge_strings (platform/core/strings/tools).

function(_quarn_string_tables out_var folder)
  file(GLOB tables CONFIGURE_DEPENDS "${folder}/strings/*.tsv")
  list(SORT tables)
  set(${out_var} ${tables} PARENT_SCOPE)
endfunction()

function(quarn_add_resource_bundle name)
  cmake_parse_arguments(B "" "FOLDER" "" ${ARGN})
  get_filename_component(folder "${B_FOLDER}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  _quarn_string_tables(tables "${folder}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*")
  list(FILTER files EXCLUDE REGEX "^strings/[^/]*\\.tsv$")
  list(SORT files)

  set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}.bundle")
  set(merged "${work}/strings.tsv")
  add_custom_command(OUTPUT "${merged}"
    COMMAND quarn_merge_strings "${merged}" ${tables}
    DEPENDS quarn_merge_strings ${tables}
    COMMENT "Merging the string tables of ${name}"
    VERBATIM)

  set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
  string(APPEND qrc "  <file alias=\"strings.tsv\">${merged}</file>\n")
  set(inputs "${merged}")
  foreach(file IN LISTS files)
    string(APPEND qrc "  <file alias=\"${file}\">${folder}/${file}</file>\n")
    list(APPEND inputs "${folder}/${file}")
  endforeach()
  string(APPEND qrc "</qresource>\n</RCC>\n")
  file(GENERATE OUTPUT "${work}/${name}.qrc" CONTENT "${qrc}")

  set(bundle "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.rcc")
  add_custom_command(OUTPUT "${bundle}"
    COMMAND Qt6::rcc --binary --output "${bundle}" "${work}/${name}.qrc"
    DEPENDS ${inputs} "${work}/${name}.qrc"
    COMMENT "Building the resource bundle ${name}.rcc"
    VERBATIM)
  add_custom_target(${name}_rcc ALL DEPENDS "${bundle}")
endfunction()

function(quarn_add_compiled_strings target)
  cmake_parse_arguments(C "" "FOLDER;FUNCTION" "" ${ARGN})
  get_filename_component(folder "${C_FOLDER}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  _quarn_string_tables(tables "${folder}")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${C_FUNCTION}.strings.cpp")
  add_custom_command(OUTPUT "${source}"
    COMMAND quarn_merge_strings --cpp "${C_FUNCTION}" "${source}" ${tables}
    DEPENDS quarn_merge_strings ${tables}
    COMMENT "Compiling the string tables of ${target}"
    VERBATIM)
  # The target may live in another folder, which cannot see this folder's
  # rule; a target here carries it.
  add_custom_target(${C_FUNCTION}_strings DEPENDS "${source}")
  add_dependencies(${target} ${C_FUNCTION}_strings)
  target_sources(${target} PRIVATE "${source}")
endfunction()
