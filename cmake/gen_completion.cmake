# cmake -DVELTRIX=... -DFUNCTIONS=... -DMIME_IN=... -DCOMPLETION_OUT=... -DMIME_OUT=... -P
# The bash completion and the settings files' MIME type, from veltrix's own command and model
# table, so a new command, option or model needs no second list.
execute_process(COMMAND ${VELTRIX} completion-table OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR table STREQUAL "")
  message(FATAL_ERROR "veltrix completion-table failed (${rc})")
endif()
file(READ ${FUNCTIONS} functions)
file(WRITE ${COMPLETION_OUT} "# bash completion for veltrix -*- shell-script -*-\n${table}\n${functions}")

# One case-sensitive glob per model extension.
string(REGEX MATCH "_veltrix_models='([^']*)'" _ "${table}")
separate_arguments(models UNIX_COMMAND "${CMAKE_MATCH_1}")
set(GLOBS "")
foreach(m IN LISTS models)
  string(APPEND GLOBS "    <glob pattern=\"*.${m}\" case-sensitive=\"true\"/>\n")
endforeach()
configure_file(${MIME_IN} ${MIME_OUT} @ONLY)
