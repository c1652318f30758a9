// "Class::method" from the compiler's decorated function signature, for log lines and
// error texts that name the calling function.
#pragma once

#include <string>

// Reduces a __PRETTY_FUNCTION__ text ("virtual void Foo::bar(int) const") to "Foo::bar".
std::string qualifiedFunctionName(const char* prettyFunction);

#define QOV_FUNCTION_NAME (qualifiedFunctionName(__PRETTY_FUNCTION__))
