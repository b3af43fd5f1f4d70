#include "doc/CQuarnDoc.h"
