# What the Windows build links, in place of Debian's packages: the FLTK 1.4
# that tools/build-fltk cross-builds (static, with its own zlib and libpng),
# the system's opengl32 and glu32, and the compiler's runtime linked in
# statically, so that the programs need only DLLs that every Windows has.
set(QUILLOW_FLTK_ROOT "" CACHE PATH "Install prefix of the cross-built FLTK")
if(NOT EXISTS "${QUILLOW_FLTK_ROOT}/include/FL/Fl.H")
  message(FATAL_ERROR "No FLTK under QUILLOW_FLTK_ROOT='${QUILLOW_FLTK_ROOT}' "
                      "(tools/build-fltk --windows builds one)")
endif()
foreach(lib fltk_gl fltk fltk_png fltk_z)
  find_library(QUILLOW_${lib} NAMES ${lib} PATHS "${QUILLOW_FLTK_ROOT}/lib"
               NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endforeach()

# FLTK's headers test WIN32, which a strict C++ mode does not define; like
# Debian's copy they are system headers (their warnings are not ours).
add_library(quillow_fltk INTERFACE)
target_include_directories(quillow_fltk SYSTEM INTERFACE "${QUILLOW_FLTK_ROOT}/include")
target_compile_definitions(quillow_fltk INTERFACE WIN32)
target_link_libraries(quillow_fltk INTERFACE ${QUILLOW_fltk_gl} ${QUILLOW_fltk}
                      comctl32 ws2_32 gdiplus ole32 uuid gdi32)

add_library(quillow_gl INTERFACE)
target_link_libraries(quillow_gl INTERFACE opengl32 glu32)

# The libpng and zlib that FLTK bundles (headers under FL/images).
add_library(PNG::PNG INTERFACE IMPORTED)
target_include_directories(PNG::PNG SYSTEM INTERFACE "${QUILLOW_FLTK_ROOT}/include/FL/images")
target_link_libraries(PNG::PNG INTERFACE ${QUILLOW_fltk_png} ${QUILLOW_fltk_z})

# CLI11 and nlohmann/json are header-only: Debian's copies are used through
# a folder that holds only them (never the build machine's whole include
# folder, whose other headers are not for this target).
set(header_only "${PROJECT_BINARY_DIR}/header-only")
foreach(dir CLI nlohmann)
  if(NOT EXISTS "${header_only}/${dir}")
    file(MAKE_DIRECTORY "${header_only}")
    file(CREATE_LINK "/usr/include/${dir}" "${header_only}/${dir}" SYMBOLIC)
  endif()
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${header_only}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${header_only}")

add_link_options(-static -static-libgcc -static-libstdc++)

# Quillow.exe's icon and version information (packaging/windows).
enable_language(RC)
