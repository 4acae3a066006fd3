# The folders of a workstation's install for the prefix the files really go to. That prefix is
# known only when they are installed: `cmake --install --prefix`, and the package, which puts a
# build configured for /usr/local under /usr. The rule is GNUInstallDirs' own: the settings of a
# /usr (or /) install live in /etc, of an /opt/NAME install in /etc/opt/NAME, of any other
# install under its prefix. A folder given as an absolute path stays where it was given.
#
# tabel_install_dir(OUT PREFIX DIR [SETTINGS]): DIR relative to PREFIX, or absolute; SETTINGS
# marks the folder of the settings file.
function(tabel_install_dir out prefix dir)
  string(REGEX REPLACE "/+$" "" prefix "${prefix}")
  if(IS_ABSOLUTE "${dir}")
    set(path "${dir}")
  elseif(ARGN STREQUAL "SETTINGS" AND (prefix STREQUAL "" OR prefix STREQUAL "/usr"))
    set(path "/${dir}")
  elseif(ARGN STREQUAL "SETTINGS" AND prefix MATCHES "^/opt/([^/]+)$")
    set(path "/${dir}/opt/${CMAKE_MATCH_1}")
  else()
    set(path "${prefix}/${dir}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# A path as one argument of a desktop entry's Exec line: quoted when it holds a blank or another
# character the entry's format reserves, with the escapes the quoting and the key's string value
# require.
function(tabel_desktop_exec_argument out path)
  if(path MATCHES "[ \t\n\"'\\\\<>~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
    string(REPLACE "\\" "\\\\" path "${path}")
    set(path "\"${path}\"")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# A text as one word of a shell script, whatever characters it holds.
function(tabel_shell_word out text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()
