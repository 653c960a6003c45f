# libFuzzer targets, built only in the `fuzz` preset (clang, MEDIRUSH_FUZZ=ON). Each folder
# fuzz/<name>/ holds a CMakeLists.txt that calls medirush_fuzz_target, its seed inputs in
# seeds/ with their notices beside them, and an `options` file with the libFuzzer flags its runs
# use (the allocation cap above all). fuzz/run builds every target and runs each for a while.
#
#   medirush_fuzz_target(<name> SOURCES <files...> LIBRARIES <targets...>)
#
# makes the program fuzz_<name>; everything it links is instrumented by the preset's flags.
add_custom_target(fuzz_targets)

function(medirush_fuzz_target name)
    cmake_parse_arguments(FUZZ "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(fuzz_${name} ${FUZZ_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${FUZZ_LIBRARIES})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    add_dependencies(fuzz_targets fuzz_${name})
endfunction()

file(GLOB MEDIRUSH_FUZZ_FOLDERS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/fuzz/*)
foreach(folder ${MEDIRUSH_FUZZ_FOLDERS})
    # A folder without an options file is not a fuzz target.
    if(EXISTS ${folder}/CMakeLists.txt AND EXISTS ${folder}/options)
        add_subdirectory(${folder})
    endif()
endforeach()
