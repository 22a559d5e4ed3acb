# The laboratory's folder for Windows (build/windows/laboratorio): the two
# programs and dozura-admin, the Qt DLLs and plugins they load, the
# compiler's runtime and the exercise banks, which the programs read from
# their working directory. Copied as it is onto the laboratory's machines;
# the programs are started in that folder.
set(DOZURA_LAB_DIR ${CMAKE_BINARY_DIR}/laboratorio)
set(_banks)
foreach(_bank CSTEEX CSSEEX CSTBEX CSDEEX CPTEEX CPSEEX CPDEEX)
  list(APPEND _banks ${CMAKE_BINARY_DIR}/window/${_bank}.txt)
endforeach()
set(_qt_dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> $<TARGET_FILE:Qt6::PrintSupport>)
add_custom_target(dozura_windows_folder ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DOZURA_LAB_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DOZURA_LAB_DIR}/platforms ${DOZURA_LAB_DIR}/styles
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:dozura-a> $<TARGET_FILE:dozura-c> $<TARGET_FILE:dozura-admin>
          ${_qt_dlls} ${DOZURA_RUNTIME_DLLS} ${_banks} ${DOZURA_LAB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> ${DOZURA_LAB_DIR}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${DOZURA_LAB_DIR}/styles
  DEPENDS dozura-a dozura-c dozura-admin dozura_banks
  COMMENT "Assembling the laboratory's folder for Windows"
  VERBATIM)
