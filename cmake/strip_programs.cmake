# SPDX-License-Identifier: MIT
# Run by cpack on the staged installation before it is packed: strips the programs as Debian's
# packaging tools do, without the symbols that linking needs no more and without the .comment and
# .note sections (compiler versions), keeping the build id.
find_program(BAZVIK_STRIP strip REQUIRED)
file(GLOB_RECURSE staged_programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS staged_programs)
  file(READ "${program}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")  # not an ELF file: bazvik-launch is a shell script
    continue()
  endif()
  execute_process(
    COMMAND ${BAZVIK_STRIP} --strip-unneeded --remove-section=.comment --remove-section=.note
            "${program}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot strip ${program}")
  endif()
endforeach()
