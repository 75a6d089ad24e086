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
# A table of exports may give one row per export, expanded into its
# definition by a template: a row starts its line with
# ZY_ROW(<levels>, <export>, ... (levels/earliest/zy_rlist_table.h), and
# counts as that export's definition line.
#
# A definition line with the word ZY_CXX_LINKAGE (zy_linkage.h) exports the
# function's C++ name (_Z<length><name><parameter codes>, "v" for none) at
# the current level and its plain name at the others.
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

# The decorated form of a parameter list (Itanium C++ ABI): "v" for none,
# else one code per parameter; empty for a type this table does not know.
# Known: tags and unsigned int (j), int (i), unsigned char (h), pointers to
# them (Pj, Pi, Ph) and const char* (PKc).  A pointer type met before is
# written by its substitution (S_ for the first candidate, then S0_, S1_,
# ...): the candidates are, in order of appearance, Kc and PKc for const
# char*, and Pj, Pi or Ph for the others.
function(zy_subst_ref index out)
  if(index EQUAL 0)
    set(${out} "S_" PARENT_SCOPE)
  else()
    math(EXPR n "${index} - 1")
    set(${out} "S${n}_" PARENT_SCOPE)
  endif()
endfunction()

function(zy_mangled_params params out)
  string(STRIP "${params}" params)
  if(params STREQUAL "" OR params STREQUAL "void")
    set(${out} "v" PARENT_SCOPE)
    return()
  endif()
  set(codes "")
  set(subs "")
  string(REPLACE "," ";" params "${params}")
  foreach(p IN LISTS params)
    string(STRIP "${p}" p)
    # The parameter's name goes; its type stays, written "<base>" or "<base>*".
    string(REGEX REPLACE "([ *])[A-Za-z_][A-Za-z0-9_]*$" "\\1" type "${p}")
    string(REGEX REPLACE "[ ]*\\*[ ]*$" "*" type "${type}")
    string(STRIP "${type}" type)
    string(REGEX REPLACE "[ ]+" " " type "${type}")
    set(pointer FALSE)
    if(type MATCHES "\\*$")
      set(pointer TRUE)
      string(REGEX REPLACE "\\*$" "" type "${type}")
      string(STRIP "${type}" type)
    endif()
    if(type MATCHES "^(zy_tag_t|tag_t|unsigned int)$")
      set(base "j")
    elseif(type STREQUAL "int")
      set(base "i")
    elseif(type STREQUAL "unsigned char")
      set(base "h")
    elseif(type STREQUAL "const char" AND pointer)
      set(base "Kc")
    else()
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    if(NOT pointer)
      string(APPEND codes "${base}")
      continue()
    endif()
    list(FIND subs "P${base}" whole)
    if(whole GREATER -1)
      zy_subst_ref(${whole} ref)
      string(APPEND codes "${ref}")
      continue()
    endif()
    list(FIND subs "${base}" inner)
    if(inner GREATER -1)
      zy_subst_ref(${inner} ref)
      string(APPEND codes "P${ref}")
    else()
      string(APPEND codes "P${base}")
      # A qualified type is a candidate of its own.
      if(base STREQUAL "Kc")
        list(APPEND subs "Kc")
      endif()
    endif()
    list(APPEND subs "P${base}")
  endforeach()
  set(${out} "${codes}" PARENT_SCOPE)
endfunction()

set(names "")
set(aliases "")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
foreach(src IN LISTS SOURCES)
  file(STRINGS "${src}" lines REGEX "^(ZY_API\\([cpe]+\\)|ZY_ROW\\()")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ZY_ROW\\(")
      if(NOT line MATCHES "^ZY_ROW\\(([cpe]+), *([A-Za-z_][A-Za-z0-9_]*) *,")
        message(FATAL_ERROR "${src}: cannot read the levels and export name of the row: ${line}")
      endif()
      string(FIND "${CMAKE_MATCH_1}" "${LEVEL}" pos)
      if(pos GREATER -1)
        list(APPEND names "${CMAKE_MATCH_2}")
      endif()
    elseif(line MATCHES "^ZY_API\\(([cpe]+)\\)[^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)[ ]*\\(")
      set(levels "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      string(FIND "${levels}" "${LEVEL}" pos)
      if(pos GREATER -1)
        if(line MATCHES "[ )]ZY_CXX_LINKAGE[ ]")
          # C++ linkage at the current level: its decorated name (functions
          # in the global namespace whose parameters are of the types
          # zy_mangled_params knows, each written "<type> <name>").
          if(NOT line MATCHES "${name}\\(([^)]*)\\)")
            message(FATAL_ERROR "${src}: ZY_CXX_LINKAGE needs the parameter list on its line: ${line}")
          endif()
          zy_mangled_params("${CMAKE_MATCH_1}" codes)
          if(codes STREQUAL "")
            message(FATAL_ERROR "${src}: ZY_CXX_LINKAGE cannot decorate the parameters of: ${line}")
          endif()
          if(LEVEL STREQUAL "c")
            string(LENGTH "${name}" len)
            list(APPEND names "_Z${len}${name}${codes}")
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
