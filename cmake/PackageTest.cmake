# cmake -DBUILD_DIR=<build folder> -DSCRATCH=<scratch folder> -P PackageTest.cmake
# Makes the .deb, unpacks it into SCRATCH/root and runs SCRATCH/root/usr/bin/lifeline headless: it must
# read its data from the unpacked share/lifeline and save a screenshot.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${SCRATCH}/pkg -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}")
endif()
file(GLOB debs ${SCRATCH}/pkg/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${SCRATCH}/pkg, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -x ${debs} ${SCRATCH}/root RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed (${rc}): ${out}")
endif()
foreach(f usr/bin/lifeline usr/share/lifeline/scenes/Story.json usr/share/lifeline/audio/click.wav
          usr/share/applications/lifeline.desktop usr/share/icons/hicolor/scalable/apps/lifeline.svg)
  if(NOT EXISTS ${SCRATCH}/root/${f})
    message(FATAL_ERROR "the package lacks ${f}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libsdl2")
  message(FATAL_ERROR "the package does not depend on SDL2: ${depends}")
endif()

execute_process(COMMAND ${SCRATCH}/root/usr/bin/lifeline --headless --frames 60 --screenshot ${SCRATCH}/shot.png --scene Story
                        --data-dir ${SCRATCH}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the unpacked game failed (${rc}):\n${out}")
endif()
if(NOT out MATCHES "assets from ${SCRATCH}/root/usr/share/lifeline")
  message(FATAL_ERROR "the unpacked game did not read its own share/lifeline:\n${out}")
endif()
file(SIZE ${SCRATCH}/shot.png shot_size)
if(shot_size LESS 1000)
  message(FATAL_ERROR "the screenshot is missing or empty (${shot_size} bytes)")
endif()
file(REMOVE_RECURSE ${SCRATCH}/pkg ${SCRATCH}/root)
