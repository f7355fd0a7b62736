#pragma once
// The net module: WebRequest, a real HTTP(S) GET on a worker thread with its result picked
// up on a later frame (see web_request.h), and the URL rules it applies (url.h).
#include "engine/net/url.h"
#include "engine/net/web_request.h"
