# cmake -DPROGRAM=... -DSUMMARY=... -DVERSION=... -DOUT=x.1.gz [-DINCLUDE=x.h2m] [-DCOMMANDS=ON] -P
# A man page from the program's own --help (help2man), so it never drifts from it. With COMMANDS
# the help of every subcommand follows, in its own section. The version line is given, so that
# every page is named by its program ("Veltrix 1.97b" would name veltrix's page "Veltrix").
get_filename_component(name ${OUT} NAME_WE)
get_filename_component(dir ${OUT} DIRECTORY)
set(page ${dir}/${name}.1)
set(include ${dir}/${name}.h2m)
set(text "")
if(INCLUDE)
  file(READ ${INCLUDE} text)
endif()
if(COMMANDS)
  execute_process(COMMAND ${PROGRAM} completion-table OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} completion-table failed (${rc})")
  endif()
  string(REGEX MATCH "_veltrix_subs_veltrix='([^']*)'" _ "${table}")
  separate_arguments(commands UNIX_COMMAND "${CMAKE_MATCH_1}")
  string(APPEND text "[COMMANDS]\n")
  foreach(c IN LISTS commands)
    execute_process(COMMAND ${PROGRAM} ${c} --help OUTPUT_VARIABLE help)
    # roff: a backslash is an escape, a leading dot or quote a request.
    string(REPLACE "\\" "\\e" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND text ".SS ${c}\n.nf\n${help}.fi\n")
  endforeach()
endif()
file(WRITE ${include} "${text}")
execute_process(
  COMMAND help2man --no-info --no-discard-stderr --section=1 --name=${SUMMARY}
          "--version-string=${name} (Veltrix) ${VERSION}"
          --include=${include} --output=${page} ${PROGRAM}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man ${PROGRAM} failed (${rc})")
endif()
# Debian's form: gzip at best compression, without the name and time stamp.
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip ${page} failed")
endif()
