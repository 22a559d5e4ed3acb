# Every include of the program runs downward: storage, then the rules, then
# the shell the screens stand on, then the screens, then the window.
#   cmake -DSOURCE_DIR=<tree> -DRULES=<dozura_rules sources, ;-separated> -P layers.cmake
#
# storage/ is the storage; a source of dozura_rules outside it, the header
# beside it, and a header of its own that includes nothing of Qt, is a rule;
# shell/ is the shell; app/ is the window; every other file of engines/,
# navigation/ and reports/ is a screen.
cmake_minimum_required(VERSION 3.25)

set(_layer_names storage rules shell screens window)

function(layer_of file out)
    if(file MATCHES "^storage/")
        set(${out} 0 PARENT_SCOPE)
    elseif(file MATCHES "^shell/")
        set(${out} 2 PARENT_SCOPE)
    elseif(file MATCHES "^app/")
        set(${out} 4 PARENT_SCOPE)
    else()
        string(REGEX REPLACE "\\.(h|cpp)$" "" _stem "${file}")
        if("${_stem}" IN_LIST _rule_stems)
            set(${out} 1 PARENT_SCOPE)
        elseif(file MATCHES "\\.h$" AND NOT EXISTS "${SOURCE_DIR}/${_stem}.cpp")
            file(STRINGS "${SOURCE_DIR}/${file}" _qt REGEX "^#include <Q")
            if(_qt)
                set(${out} 3 PARENT_SCOPE)
            else()
                set(${out} 1 PARENT_SCOPE)
            endif()
        else()
            set(${out} 3 PARENT_SCOPE)
        endif()
    endif()
endfunction()

set(_rule_stems)
foreach(_source IN LISTS RULES)
    file(RELATIVE_PATH _relative "${SOURCE_DIR}" "${_source}")
    string(REGEX REPLACE "\\.cpp$" "" _stem "${_relative}")
    list(APPEND _rule_stems "${_stem}")
endforeach()
if(NOT _rule_stems)
    message(FATAL_ERROR "no sources of the rules given")
endif()

file(GLOB _files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/storage/*.[ch]*" "${SOURCE_DIR}/engines/*.[ch]*" "${SOURCE_DIR}/navigation/*.[ch]*"
    "${SOURCE_DIR}/reports/*.[ch]*" "${SOURCE_DIR}/shell/*.[ch]*" "${SOURCE_DIR}/app/*.[ch]*")
list(FILTER _files INCLUDE REGEX "\\.(h|cpp)$")

set(_upward)
foreach(_file IN LISTS _files)
    layer_of("${_file}" _from)
    file(STRINGS "${SOURCE_DIR}/${_file}" _includes REGEX "^#include \"")
    foreach(_line IN LISTS _includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" _target "${_line}")
        if(NOT EXISTS "${SOURCE_DIR}/${_target}")
            continue() # generated, or outside the program's folders
        endif()
        layer_of("${_target}" _to)
        if(_to GREATER _from)
            list(GET _layer_names ${_from} _from_name)
            list(GET _layer_names ${_to} _to_name)
            list(APPEND _upward "${_file} (${_from_name}) includes ${_target} (${_to_name})")
        endif()
    endforeach()
endforeach()

list(LENGTH _files _count)
if(_upward)
    list(JOIN _upward "\n  " _text)
    message(FATAL_ERROR "includes that run upward:\n  ${_text}")
endif()
message(STATUS "${_count} files, every include runs downward")
