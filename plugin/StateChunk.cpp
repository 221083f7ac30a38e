#include "plugin/Tavrel.h"

// The saved state: the editor's width, height and scale, then every
// parameter's plain value in index order; 196 bytes in all.
bool Tavrel::WriteStateChunk(iplug::IByteChunk& chunk)
{
  WriteEditorState(chunk);
  SerializeParams(chunk);
  return true;
}

int Tavrel::ReadStateChunk(const iplug::IByteChunk& chunk, int startPos)
{
  const int pos = ReadEditorState(chunk, startPos);
  return UnserializeParams(chunk, pos);
}
