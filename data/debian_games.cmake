# Run by CPack on the staged files before the Debian package is made:
# Debian keeps games in /usr/games, so the programs move there (the game
# still finds /usr/share/kestrix beside its own folder).
file(GLOB kestrix_staged_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/*")
foreach(program ${kestrix_staged_programs})
  get_filename_component(bin ${program} DIRECTORY)
  get_filename_component(name ${program} NAME)
  file(MAKE_DIRECTORY ${bin}/../games)
  file(RENAME ${program} ${bin}/../games/${name})
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endforeach()
