# Takes the store's screenshots from the game itself, headless:
#   cmake -DQUILLBY=... -DRSC=... -DINPUTS=a.input;b.input -DOUT=dir -P screenshots.cmake
# Each input file names its screen with `--start` in its first line's comment ("# start NAME")
# and writes its shots with `shot` lines; they run in OUT, where the game finds its libraries
# through the settings file.
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/qb1.ini "[Quillby 1 - CD]\r\nCDDrive=${RSC}/\r\n")
foreach(input ${INPUTS})
  file(STRINGS ${input} first LIMIT_COUNT 1)
  string(REGEX REPLACE "^# start ([A-Za-z_]+).*" "\\1" screen "${first}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            QUILLBY_INSTANCE_SCOPE=screenshots-${screen}
            ${QUILLBY} --headless --start ${screen} --input ${input} --quit-after 60000
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
  if(errors MATCHES "message box")
    message(FATAL_ERROR "screenshots: ${screen} reported: ${errors}")
  endif()
endforeach()
