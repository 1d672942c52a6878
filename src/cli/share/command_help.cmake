# Writes a help2man include file with the help of every command of the
# program, in its [COMMANDS] section, as `quorrel help COMMAND` prints it.
#
#   cmake -DPROGRAM=quorrel -DOUTPUT=commands.h2m -P command_help.cmake
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
# The commands are the lines "  NAME   description" after "Subcommands:".
string(REGEX REPLACE ".*\nSubcommands:\n" "" listed "${help}")
string(REPLACE "\n" ";" lines "${listed}")
set(text "[COMMANDS]\n")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^  ([a-z][a-z-]*) ")
    continue()
  endif()
  set(command "${CMAKE_MATCH_1}")
  execute_process(COMMAND "${PROGRAM}" help "${command}" OUTPUT_VARIABLE command_help
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} help ${command} failed")
  endif()
  # The options of every command stand once, in the page's OPTIONS.
  string(REGEX REPLACE "\nOptions of every command[^\n]*\n.*" "" command_help "${command_help}")
  # As text for roff: backslashes escaped, no line taken for a request.
  string(REPLACE "\\" "\\e" command_help "${command_help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" command_help "${command_help}")
  string(APPEND text ".SS ${command}\n.nf\n${command_help}.fi\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
