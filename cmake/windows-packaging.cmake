# SPDX-License-Identifier: MIT
# The Windows package: a zip (cpack -G ZIP in build/windows) that unpacks into one folder holding
# bazvik-cli.exe, the bundled reference files beside it, the licences and a short README.
install(FILES ${PROJECT_SOURCE_DIR}/data/TOLMAR.TXT ${PROJECT_SOURCE_DIR}/data/WINCTY.TXT
              ${PROJECT_SOURCE_DIR}/data/EDITION.TXT ${PROJECT_SOURCE_DIR}/data/cty.dat
        DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION . RENAME README-data.txt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)

# The build tree holds the same set beside bazvik-cli.exe, where the zip has it, so that the
# program run from the build tree finds its bundled data as an unpacked one does.
set(shipped_in_build)
foreach(name TOLMAR.TXT WINCTY.TXT EDITION.TXT cty.dat)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/tools/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/${name}
            ${CMAKE_BINARY_DIR}/tools/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/${name}
    VERBATIM)
  list(APPEND shipped_in_build ${CMAKE_BINARY_DIR}/tools/${name})
endforeach()
add_custom_target(bazvik_shipped_data ALL DEPENDS ${shipped_in_build})
add_dependencies(bazvik-cli bazvik_shipped_data)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME bazvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
# One folder inside the zip, named as the zip is.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
