/*
 * Returns strerror's text for an errno value, unchanged.
 */
#include <cstring>

#include "writers/SystemError.h"

std::string SystemError::text(int error) {
    return std::strerror(error);
}
