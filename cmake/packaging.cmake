# Man pages and bash completion made from the programs' own option tables,
# the install rules, and the Debian package (cmake --build build --target package).
include(GNUInstallDirs)

# For the package test: the cpack of this cmake.
file(WRITE ${CMAKE_BINARY_DIR}/generated/package_tools.h.in
     "#pragma once\ninline constexpr const char* CpackCommand = \"@CMAKE_CPACK_COMMAND@\";\n")
configure_file(${CMAKE_BINARY_DIR}/generated/package_tools.h.in ${CMAKE_BINARY_DIR}/generated/package_tools.h @ONLY)

set(E4870_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/e4870)
set(E4870_COMPLETIONDIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

add_library(velx_doc STATIC doc/doc_model.cpp)
target_include_directories(velx_doc PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(velx_doc PUBLIC velx velx_sim)
add_executable(e4870_docgen doc/docgen.cpp)
target_link_libraries(e4870_docgen PRIVATE velx_doc)

set(DOC_OUT ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${DOC_OUT})
find_program(GZIP gzip REQUIRED)
set(DOC_FILES)
foreach(page e4870 velx-sim)
  add_custom_command(
    OUTPUT ${DOC_OUT}/${page}.1 ${DOC_OUT}/${page}.1.gz
    COMMAND e4870_docgen man-${page} ${CMAKE_SOURCE_DIR}/doc/${page}.1.in ${DOC_OUT}/${page}.1
    # -n: no name or time in the header, so the package is the same on every build.
    COMMAND ${GZIP} -9nf -k ${DOC_OUT}/${page}.1
    DEPENDS e4870_docgen ${CMAKE_SOURCE_DIR}/doc/${page}.1.in
    COMMENT "Man page ${page}(1)")
  list(APPEND DOC_FILES ${DOC_OUT}/${page}.1.gz)
endforeach()
add_custom_command(
  OUTPUT ${DOC_OUT}/e4870.bash
  COMMAND e4870_docgen completion ${CMAKE_SOURCE_DIR}/doc/completion.bash.in ${DOC_OUT}/e4870.bash
  DEPENDS e4870_docgen ${CMAKE_SOURCE_DIR}/doc/completion.bash.in
  COMMENT "bash completion")
list(APPEND DOC_FILES ${DOC_OUT}/e4870.bash)
# Debian wants a changelog in the doc directory; its newest entry is this version.
configure_file(doc/debian/changelog.in ${DOC_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${DOC_OUT}/changelog.gz
  COMMAND ${GZIP} -9nf -k ${DOC_OUT}/changelog
  DEPENDS ${DOC_OUT}/changelog)
list(APPEND DOC_FILES ${DOC_OUT}/changelog.gz)
add_custom_target(docs ALL DEPENDS ${DOC_FILES})

install(TARGETS e4870 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET velx-sim)
  install(TARGETS velx-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${DOC_OUT}/e4870.1.gz ${DOC_OUT}/velx-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# bash-completion loads a program's completion by the program's name.
install(FILES ${DOC_OUT}/e4870.bash DESTINATION ${E4870_COMPLETIONDIR} RENAME e4870)
install(FILES ${DOC_OUT}/e4870.bash DESTINATION ${E4870_COMPLETIONDIR} RENAME velx-sim)
install(FILES README.md ${DOC_OUT}/changelog.gz DESTINATION ${E4870_DOCDIR})
# Debian keeps the licence of a package as its doc directory's "copyright".
install(FILES LICENSE DESTINATION ${E4870_DOCDIR} RENAME copyright)
if(EXISTS ${CMAKE_SOURCE_DIR}/contrib)
  install(DIRECTORY contrib DESTINATION ${E4870_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME e4870)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The e4870 developers")
set(CPACK_PACKAGE_CONTACT "The e4870 developers <e4870@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maintenance tool for the Velbrook VB-MX4870 key telephone system")
set(CPACK_PACKAGE_DESCRIPTION "e4870 connects to a VB-MX4870 exchange over RS-232C, a Hayes modem or a TCP
serial server, saves and loads its whole programming, keeps it in system data
files, edits it on some forty full-screen forms, tests the exchange's cards and
inspects its memory. Commands such as save, load and diff do the same from
scripts without a terminal.

velx-sim, a simulated exchange on a pseudo-terminal or a TCP port, is included
for training and trials.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, man-db")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "git")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/doc/debian/prerm)
include(CPack)
