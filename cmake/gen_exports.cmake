# Writes the linker version script of one interface level, and the aliases
# its exports need.
#   -DLEVEL=<c|p|e> -DOUT=<file> -DALIASES=<file> -DSOURCES=<;-list of files>
# An export is a definition line that starts with ZY_API(<levels>), where
# <levels> holds c (current), p (previous) and e (earliest) for the levels
# whose library carries the export.  Everything else stays local.
#
# The earliest level exports a numbered zy routine (zyNNNN, zy027s, zy0504x)
# as zyNNNN_, the name a Fortran compiler gives it, unless its definition
# line carries the word ZY_PLAIN_NAME.  The alias is a linker symbol
# (--defsym zyNNNN_=zyNNNN, in the response file ALIASES); the plain name
# then stays local in that library.
#
# A definition line with the word ZY_CXX_LINKAGE (zy_linkage.h) exports the
# function's C++ name (_Z<length><name>v; ...j for one zy_tag_t parameter)
# at the current level and its plain name at the others.
# Writes a file only when its text changes, so that nothing relinks for nothing.
function(write_if_changed file text)
  set(old "-")
  if(EXISTS "${file}")
    file(READ "${file}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${file}" "${text}")
  endif()
endfunction()

set(names "")
set(aliases "")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
foreach(src IN LISTS SOURCES)
  file(STRINGS "${src}" lines REGEX "^ZY_API\\([cpe]+\\)")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ZY_API\\(([cpe]+)\\)[^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)[ ]*\\(")
      set(levels "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      string(FIND "${levels}" "${LEVEL}" pos)
      if(pos GREATER -1)
        if(line MATCHES "[ )]ZY_CXX_LINKAGE[ ]")
          # C++ linkage at the current level: its decorated name (functions
          # in the global namespace without parameters or with one tag).
          if(line MATCHES "${name}\\(\\)")
            set(signature "v")
          elseif(line MATCHES "${name}\\(zy_tag_t [A-Za-z_0-9]+\\)")
            set(signature "j")
          else()
            message(FATAL_ERROR "${src}: ZY_CXX_LINKAGE takes no parameters or one zy_tag_t: ${line}")
          endif()
          if(LEVEL STREQUAL "c")
            string(LENGTH "${name}" len)
            list(APPEND names "_Z${len}${name}${signature}")
          else()
            list(APPEND names "${name}")
          endif()
        elseif(LEVEL STREQUAL "e" AND name MATCHES "^zy[0-9][0-9a-z][0-9a-z][0-9a-z][a-z]?$"
           AND NOT line MATCHES "[ )]ZY_PLAIN_NAME[ ]")
          list(APPEND names "${name}_")
          list(APPEND aliases "--defsym=${name}_=${name}")
        else()
          list(APPEND names "${name}")
        endif()
      endif()
    else()
      message(FATAL_ERROR "${src}: cannot read the export name of: ${line}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "{\n  global:\n")
foreach(n IN LISTS names)
  string(APPEND text "    ${n};\n")
endforeach()
string(APPEND text "  local: *;\n};\n")
write_if_changed("${OUT}" "${text}")

list(REMOVE_DUPLICATES aliases)
list(SORT aliases)
set(alias_text "")
foreach(a IN LISTS aliases)
  string(APPEND alias_text "${a}\n")
endforeach()
write_if_changed("${ALIASES}" "${alias_text}")
