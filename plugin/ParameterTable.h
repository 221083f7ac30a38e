#pragma once

namespace iplug { class IEditorDelegate; }

// Defines all parameters of ParamIndex in a delegate created with kParamCount entries.
void DefineParameterTable(iplug::IEditorDelegate& delegate);
