#include "protocoltiming.h"

ProtocolTiming protocolTiming;
