cmake_minimum_required(VERSION 3.21)
# Draws the pictures again into a scratch folder and fails unless the committed ones are the same
# bytes: a drawing edited without rerunning assets/draw.py, or a picture edited by hand, shows here.
# The PNGs are left out of the byte comparison, since their deflate stream may differ from one zlib
# to the next; asset_tests checks every launcher PNG's pixels against the scalable launcher icon,
# which is compared here.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PYTHON} ${SOURCE}/assets/draw.py --out ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "assets/draw.py failed")
endif()
file(GLOB_RECURSE drawn RELATIVE ${OUT} ${OUT}/*)
list(FILTER drawn EXCLUDE REGEX "\\.png$")
foreach(name assets/invader1.bmp assets/invader2.bmp assets/invader3.bmp assets/invader4.bmp assets/bonus.bmp
        assets/vormex.ico packaging/icons/hicolor/scalable/apps/vormex-invaders.svg)
  if(NOT name IN_LIST drawn)
    message(FATAL_ERROR "assets/draw.py no longer draws ${name}")
  endif()
endforeach()
foreach(name IN LISTS drawn)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${SOURCE}/${name} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} is not what assets/draw.py draws: run it and commit the result")
  endif()
endforeach()
