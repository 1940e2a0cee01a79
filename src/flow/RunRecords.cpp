#include "flow/RunRecords.h"
