# Every include of the program runs downward, folder by folder: storage/,
# rules/, shell/, screens/, window/, and tools/ above them all.
#   cmake -DSOURCE_DIR=<tree> [-DBINARY_DIR=<build tree>]
#         [-DRULES=<dozura_rules sources, ;-separated>] -P layers.cmake
#
# A file's layer is the first folder of its path. Every include form counts:
# "storage/run.h" and <storage/run.h> from the top of the tree, "look.h" and
# "../shell/look.h" from the including file's folder. An include of a file of
# the tree that lies in a higher layer, or outside the layers (tests, fuzz
# targets, the benchmark), fails; tests/support, the window driven headless,
# stands beside tools/ (the screenshots tool drives the window with it); so does a header of Qt in storage/ or
# rules/, and a source of dozura_rules outside those two folders.
cmake_minimum_required(VERSION 3.25)

set(_layer_names storage rules shell screens window tools)

# The layer of a path relative to the tree: its index in _layer_names, or
# the count of layers for a file outside them.
function(layer_of path out)
    string(REGEX REPLACE "/.*" "" _top "${path}")
    if(path MATCHES "^tests/support/")
        set(_top tools)
    endif()
    list(FIND _layer_names "${_top}" _index)
    if(_index EQUAL -1)
        list(LENGTH _layer_names _index)
    endif()
    set(${out} ${_index} PARENT_SCOPE)
endfunction()

# The file of the tree an include names, relative to the tree, or "" when it
# names none (a header of Qt or of the standard library, a generated file).
function(resolve_include file target quoted out)
    set(_candidates)
    if(quoted)
        get_filename_component(_folder "${SOURCE_DIR}/${file}" DIRECTORY)
        list(APPEND _candidates "${_folder}/${target}")
    endif()
    list(APPEND _candidates "${SOURCE_DIR}/${target}")
    foreach(_candidate IN LISTS _candidates)
        cmake_path(NORMAL_PATH _candidate)
        if(EXISTS "${_candidate}" AND NOT IS_DIRECTORY "${_candidate}")
            cmake_path(IS_PREFIX SOURCE_DIR "${_candidate}" NORMALIZE _inside)
            if(_inside)
                file(RELATIVE_PATH _relative "${SOURCE_DIR}" "${_candidate}")
                set(${out} "${_relative}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

if(NOT IS_DIRECTORY "${SOURCE_DIR}/storage" OR NOT IS_DIRECTORY "${SOURCE_DIR}/rules")
    message(FATAL_ERROR "no tree of layers at '${SOURCE_DIR}'")
endif()
cmake_path(NORMAL_PATH SOURCE_DIR)
string(REGEX REPLACE "/$" "" SOURCE_DIR "${SOURCE_DIR}")

set(_faults)

foreach(_source IN LISTS RULES)
    if(NOT IS_ABSOLUTE "${_source}")
        set(_source "${SOURCE_DIR}/${_source}")
    endif()
    if(BINARY_DIR)
        cmake_path(IS_PREFIX BINARY_DIR "${_source}" NORMALIZE _generated)
        if(_generated)
            continue() # made by the build (moc)
        endif()
    endif()
    file(RELATIVE_PATH _relative "${SOURCE_DIR}" "${_source}")
    layer_of("${_relative}" _layer)
    if(_layer GREATER 1)
        list(APPEND _faults "${_relative} is a source of the rules outside storage/ and rules/")
    endif()
endforeach()

set(_globs)
foreach(_layer IN LISTS _layer_names)
    list(APPEND _globs "${SOURCE_DIR}/${_layer}/*.h" "${SOURCE_DIR}/${_layer}/*.cpp")
endforeach()
file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}" ${_globs})
list(SORT _files)

foreach(_file IN LISTS _files)
    layer_of("${_file}" _from)
    list(GET _layer_names ${_from} _from_name)
    file(STRINGS "${SOURCE_DIR}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_line IN LISTS _includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*" "\\1;\\2" _parts "${_line}")
        list(GET _parts 0 _delimiter)
        list(GET _parts 1 _target)
        if(_from LESS 2 AND _delimiter STREQUAL "<" AND _target MATCHES "^Q[A-Za-z]*(/|$)")
            list(APPEND _faults "${_file} (${_from_name}) includes <${_target}> of Qt")
            continue()
        endif()
        if(_delimiter STREQUAL "\"")
            resolve_include("${_file}" "${_target}" TRUE _resolved)
        else()
            resolve_include("${_file}" "${_target}" FALSE _resolved)
        endif()
        if(_resolved STREQUAL "")
            continue()
        endif()
        layer_of("${_resolved}" _to)
        if(_to GREATER _from)
            list(LENGTH _layer_names _count)
            if(_to EQUAL _count)
                set(_to_name "outside the layers")
            else()
                list(GET _layer_names ${_to} _to_name)
            endif()
            list(APPEND _faults "${_file} (${_from_name}) includes ${_target}: ${_resolved} (${_to_name})")
        endif()
    endforeach()
endforeach()

list(LENGTH _files _count)
if(_faults)
    list(JOIN _faults "\n  " _text)
    message(FATAL_ERROR "includes that run upward:\n  ${_text}")
endif()
message(STATUS "${_count} files, every include runs downward")
