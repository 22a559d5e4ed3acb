# dozura_windows_resources(TARGET DESCRIPTION FILETYPE): the icon, the version
# resource and the manifest of a Windows executable.
function(dozura_windows_resources target description filetype)
  set(DOZURA_EXE ${target})
  set(DOZURA_DESCRIPTION "${description}")
  set(DOZURA_FILETYPE ${filetype})
  set(DOZURA_ICON "${CMAKE_SOURCE_DIR}/data/settings/icon.ico")
  set(DOZURA_MANIFEST "${CMAKE_BINARY_DIR}/windows/dozura.manifest")
  configure_file(${CMAKE_SOURCE_DIR}/window/windows/dozura.manifest ${DOZURA_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/window/windows/dozura.rc.in ${CMAKE_BINARY_DIR}/windows/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  set_property(SOURCE ${CMAKE_BINARY_DIR}/windows/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${DOZURA_ICON} ${DOZURA_MANIFEST})
endfunction()
