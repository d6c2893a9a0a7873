# nlohmann/json (header only) as the target nlohmann_json::nlohmann_json. Cross-built, the package's
# CMake files cannot be used: they add /usr/include, whose C library headers are the build machine's,
# not the target's. The one folder of headers is linked into the build tree and offered alone instead.
macro(velort_find_nlohmann_json)
  if(TARGET nlohmann_json::nlohmann_json)
  elseif(CMAKE_CROSSCOMPILING)
    set(VELORT_JSON_INCLUDE "${CMAKE_BINARY_DIR}/third_party/json-include")
    file(MAKE_DIRECTORY "${VELORT_JSON_INCLUDE}")
    file(CREATE_LINK /usr/include/nlohmann "${VELORT_JSON_INCLUDE}/nlohmann" SYMBOLIC)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
    target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${VELORT_JSON_INCLUDE}")
  else()
    find_package(nlohmann_json 3 REQUIRED)
  endif()
endmacro()
