# cmake -DNM=<nm> -DPROGRAM=<file> -DCLASSES=<A,B,...> -P program-carries-classes.cmake
# Fails unless the program holds a constructor of every class named: classes that no
# code of the program refers to are kept only by how it is linked, and a change to the
# link would drop them without a word.
foreach(input NM PROGRAM CLASSES)
  if(NOT ${input})
    message(FATAL_ERROR "${input} is not given")
  endif()
endforeach()
execute_process(COMMAND ${NM} --demangle --defined-only ${PROGRAM}
  OUTPUT_VARIABLE symbols ERROR_VARIABLE problem RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the symbols of ${PROGRAM}: ${problem}")
endif()
string(REPLACE "," ";" classes "${CLASSES}")
set(missing "")
foreach(class IN LISTS classes)
  string(REGEX MATCH "[ \t]${class}::${class}\\(" found "${symbols}")
  if(NOT found)
    list(APPEND missing ${class})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " names)
  message(FATAL_ERROR "${PROGRAM} does not carry ${names}")
endif()
message(STATUS "${PROGRAM} carries ${CLASSES}")
