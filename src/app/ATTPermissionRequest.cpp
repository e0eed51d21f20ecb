/*
 * Registers the behaviour from a single source file, not its header.
 */
#include "app/ATTPermissionRequest.h"

TV_REGISTER_BEHAVIOUR(ATTPermissionRequest);
