#pragma once

#include <stdexcept>
#include <string>

#include "platform/aax/AaxPluginApi.h"

// What a failing step of a component description throws: the step's AAX
// result and a text that says which step it was.
class AaxResultError : public std::runtime_error
{
public:
  AaxResultError(AAX_Result result, const std::string& text) : std::runtime_error(text), mResult(result) {}

  AAX_Result Result() const { return mResult; }

private:
  AAX_Result mResult;
};
