# SPDX-License-Identifier: MIT
# cmake -DPROGRAM=<mensuro-units> -DOUTPUT=<docs/units.md> -P WriteReference.cmake
# Writes the units reference that the program prints into OUTPUT.
execute_process(COMMAND ${PROGRAM} reference
  OUTPUT_VARIABLE reference
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} reference failed: ${result}")
endif()
file(WRITE ${OUTPUT} "${reference}")
