#include "gz/decode_gz_file.h"
