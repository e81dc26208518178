# Mono's BinaryFormatter as the peer of the save-file format: the record classes are
# compiled into an assembly named Assembly-CSharp (the formatter resolves types by
# assembly name) and a small driver program. Tests and benchmarks that need it skip
# themselves when mono or mcs is missing.
find_program(MORVANTA_MCS mcs)
find_program(MORVANTA_MONO mono)
if(NOT MORVANTA_MCS OR NOT MORVANTA_MONO)
  message(STATUS "Mono not found: the save-file interop tests will be skipped")
  return()
endif()

set(mono_src ${CMAKE_SOURCE_DIR}/tests/data/mono)
set(mono_out ${CMAKE_BINARY_DIR}/mono)
if(NOT TARGET mono_peer)
  add_custom_command(
    OUTPUT ${mono_out}/Assembly-CSharp.dll ${mono_out}/MonoPeer.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${mono_out}
    COMMAND ${MORVANTA_MCS} -nologo -target:library -out:${mono_out}/Assembly-CSharp.dll ${mono_src}/Records.cs
    COMMAND ${MORVANTA_MCS} -nologo -out:${mono_out}/MonoPeer.exe -r:${mono_out}/Assembly-CSharp.dll ${mono_src}/Peer.cs
    DEPENDS ${mono_src}/Records.cs ${mono_src}/Peer.cs
    COMMENT "Building the Mono save-file peer")
  add_custom_target(mono_peer ALL DEPENDS ${mono_out}/Assembly-CSharp.dll ${mono_out}/MonoPeer.exe)
endif()

foreach(target IN ITEMS data_tests data_bench)
  if(TARGET ${target})
    add_dependencies(${target} mono_peer)
    target_compile_definitions(${target} PRIVATE
      MORVANTA_MONO="${MORVANTA_MONO}" MORVANTA_MONO_PEER="${mono_out}/MonoPeer.exe")
  endif()
endforeach()
