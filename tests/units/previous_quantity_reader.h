// SPDX-License-Identifier: MIT
// The quantity reader of the previous version (parseQuantity before compound
// units), kept as the reference the differential test compares with.
#ifndef MENSURO_TESTS_PREVIOUS_QUANTITY_READER_H
#define MENSURO_TESTS_PREVIOUS_QUANTITY_READER_H

#include <cstdint>

// Reads text into the prefixed unit (prefix, unit) exactly as parseQuantity
// did before compound units: the same contract, codes and bits.
double previousParseQuantity(const char* text, int32_t prefix, int32_t unit, char decimalSeparator,
                             int32_t* status);

#endif
