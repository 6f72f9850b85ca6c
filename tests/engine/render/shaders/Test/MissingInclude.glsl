// Includes a file that is not there.
#include "Test/Nowhere"
