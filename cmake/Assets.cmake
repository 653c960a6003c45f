# The resource folder "Images": pictures, sounds, fonts, particle files and the sample
# document, all made from the sources under assets/ by assets/gen/build.py.
#
# One generator command behind a stamp file: it depends on every file under assets/, so
# a build with nothing changed does not run it at all, and when something changed the
# generator itself remakes only the products whose sources changed.

# Debian's python3: the font step needs its fontforge module (another python3 may come
# first on PATH).
find_program(MEDIRUSH_ASSETS_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT MEDIRUSH_ASSETS_PYTHON)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(MEDIRUSH_ASSETS_PYTHON ${Python3_EXECUTABLE})
endif()
find_program(MEDIRUSH_RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB_RECURSE MEDIRUSH_ASSET_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER MEDIRUSH_ASSET_SOURCES EXCLUDE REGEX "/__pycache__/")

set(MEDIRUSH_ASSETS_WORK_DIR ${CMAKE_BINARY_DIR}/assets-work)
set(MEDIRUSH_ASSETS_STAMP ${MEDIRUSH_ASSETS_WORK_DIR}/assets.stamp)
include(ProcessorCount)
ProcessorCount(MEDIRUSH_ASSETS_JOBS)
if(MEDIRUSH_ASSETS_JOBS EQUAL 0)
    set(MEDIRUSH_ASSETS_JOBS 2)
endif()

add_custom_command(
    OUTPUT ${MEDIRUSH_ASSETS_STAMP}
    COMMAND ${MEDIRUSH_ASSETS_PYTHON} -B ${CMAKE_SOURCE_DIR}/assets/gen/build.py
            --out ${MEDIRUSH_RESOURCE_DIR} --work ${MEDIRUSH_ASSETS_WORK_DIR} --jobs ${MEDIRUSH_ASSETS_JOBS}
    COMMAND ${CMAKE_COMMAND} -E touch ${MEDIRUSH_ASSETS_STAMP}
    DEPENDS ${MEDIRUSH_ASSET_SOURCES}
    COMMENT "Making the resource folder Images from assets/"
    USES_TERMINAL
    VERBATIM)
add_custom_target(assets ALL DEPENDS ${MEDIRUSH_ASSETS_STAMP})
