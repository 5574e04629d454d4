# Run by `cmake --install`: writes the desktop entry with the Exec line of the
# prefix installed to and installs it (so it is in the install manifest).
# VELMORA_DESKTOP_ENTRY is the entry as built, VELMORA_DESKTOP_DIR and
# VELMORA_BINARY are relative to the prefix.
set(exec velmora)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(exec "${CMAKE_INSTALL_PREFIX}/${VELMORA_BINARY}")
  # The desktop entry's quoting: a path with a reserved character in double
  # quotes, with ", `, $ and \ escaped, and every \ of that doubled again as
  # a string value's escape; % is doubled as a field code's escape.
  if(exec MATCHES "[^-A-Za-z0-9/._+]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  string(REPLACE "%" "%%" exec "${exec}")
endif()
file(READ "${VELMORA_DESKTOP_ENTRY}" text)
string(REGEX REPLACE "(^|\n)Exec=[^\n]*" "\\1Exec=${exec}" text "${text}")
get_filename_component(name "${VELMORA_DESKTOP_ENTRY}" NAME)
get_filename_component(built "${VELMORA_DESKTOP_ENTRY}" DIRECTORY)
set(written "${built}/for-install/${name}")
file(WRITE "${written}" "${text}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${VELMORA_DESKTOP_DIR}" TYPE FILE FILES "${written}")
