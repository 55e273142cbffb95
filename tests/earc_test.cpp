#include "earc/extract_earc_archive.h"
