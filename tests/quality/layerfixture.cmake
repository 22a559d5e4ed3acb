# test_layers_fixture: layers.cmake on a small tree of its own that holds
# one upward include of every form, and files whose includes are right (a
# tool that stands on tests/support among them).
#   cmake -DLAYERS=<layers.cmake> -DFIXTURE=<the tree> -P layerfixture.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} "-DRULES=rules/fine.cpp;window/top.h"
                -P ${LAYERS}
                RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(_result EQUAL 0)
    message(FATAL_ERROR "the upward includes of the fixture passed:\n${_output}")
endif()
set(_expected
    "window/top.h is a source of the rules outside storage/ and rules/"
    "rules/angled.cpp (rules) includes screens/widget.h: screens/widget.h (screens)"
    "rules/dotted.cpp (rules) includes ../screens/widget.h: screens/widget.h (screens)"
    "rules/qt.cpp (rules) includes <QString> of Qt"
    "screens/widget.h (screens) includes tests/helper.h: tests/helper.h (outside the layers)"
    "shell/spaced.cpp (shell) includes window/top.h: window/top.h (window)"
    "storage/beside.h (storage) includes ../rules/rule.h: rules/rule.h (rules)")
foreach(_line IN LISTS _expected)
    string(FIND "${_output}" "${_line}" _at)
    if(_at EQUAL -1)
        message(FATAL_ERROR "not reported: ${_line}\n${_output}")
    endif()
endforeach()
foreach(_right "fine.cpp" "includes storage/disk.h" "tools/tool.cpp" "spaced.h (shell)" "top.h (window) includes")
    string(FIND "${_output}" "${_right}" _at)
    if(NOT _at EQUAL -1)
        message(FATAL_ERROR "a right include reported (${_right}):\n${_output}")
    endif()
endforeach()
