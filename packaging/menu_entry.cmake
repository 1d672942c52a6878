# Writes an application-menu entry from menu_entry.desktop.in. Used when
# configuring (the system-wide entries, which name the program alone, found
# on the PATH) and when installing for one user (the entries name the
# program's installed path, known only then).

set(QUORREL_MENU_ENTRY_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/menu_entry.desktop.in")

# The program as the Exec key's one argument: quoted, with '"', '`', '$' and
# '\' escaped by a backslash and '%' doubled, then '\' escaped once more as
# the key's string type requires.
function(quorrel_exec_argument program out)
  set(quoted "${program}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

function(quorrel_write_menu_entry output program name comment)
  quorrel_exec_argument("${program}" QUORREL_ENTRY_EXEC)
  set(QUORREL_ENTRY_NAME "${name}")
  set(QUORREL_ENTRY_COMMENT "${comment}")
  configure_file("${QUORREL_MENU_ENTRY_TEMPLATE}" "${output}" @ONLY)
endfunction()
