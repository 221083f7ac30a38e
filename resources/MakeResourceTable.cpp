// Writes the C++ source of a library's resource table: each file's bytes as a
// string literal and one table entry per resource, under its quoted name.
// Usage: tavrel-resource-table OUTPUT.cpp TYPE NAME FILE [TYPE NAME FILE ...]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Entry
{
  std::string type;
  std::string name;
  std::vector<unsigned char> bytes;
};

bool ReadFile(const char* path, std::vector<unsigned char>& bytes)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Octal escapes always take three digits, so no following character can
// extend them.
void WriteBytes(std::FILE* out, const std::vector<unsigned char>& bytes)
{
  constexpr size_t kBytesPerLine = 40;
  for (size_t i = 0; i < bytes.size(); i += kBytesPerLine)
  {
    std::fputs("  \"", out);
    for (size_t j = i; j < bytes.size() && j < i + kBytesPerLine; ++j)
      std::fprintf(out, "\\%03o", bytes[j]);
    std::fputs("\"\n", out);
  }
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 2 || (argc - 2) % 3 != 0)
  {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp [TYPE NAME FILE]...\n", argv[0]);
    return 2;
  }

  std::vector<Entry> entries;
  for (int i = 2; i < argc; i += 3)
  {
    Entry entry{argv[i], argv[i + 1], {}};
    if (!ReadFile(argv[i + 2], entry.bytes))
    {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i + 2]);
      return 1;
    }
    entries.push_back(std::move(entry));
  }

  const std::string outputPath = argv[1];
  const std::string temporaryPath = outputPath + ".part";
  std::FILE* out = std::fopen(temporaryPath.c_str(), "w");
  if (!out)
  {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], temporaryPath.c_str());
    return 1;
  }

  std::fputs("// Generated at build time by tavrel-resource-table; do not edit.\n"
             "#include \"platform/os/ModuleResources.h\"\n\nnamespace iplug {\n\nnamespace {\n\n",
             out);
  for (size_t i = 0; i < entries.size(); ++i)
  {
    std::fprintf(out, "const unsigned char kData%zu[] =\n", i);
    WriteBytes(out, entries[i].bytes);
    std::fputs(";\n\n", out);
  }
  std::fputs("const ModuleResource kResources[] = {\n", out);
  for (size_t i = 0; i < entries.size(); ++i)
  {
    std::fprintf(out, "  {\"%s\", \"\\\"%s\\\"\", kResourceLanguageEnglishUK, kData%zu, %zu},\n",
                 entries[i].type.c_str(), entries[i].name.c_str(), i, entries[i].bytes.size());
  }
  std::fputs("};\n\n} // namespace\n\n"
             "extern const ModuleResourceTable kModuleResourceTable __attribute__((visibility(\"hidden\")));\n"
             "const ModuleResourceTable kModuleResourceTable = {kResources, sizeof kResources / sizeof kResources[0]};\n\n"
             "} // namespace iplug\n",
             out);
  const bool written = std::fclose(out) == 0;
  if (!written || std::rename(temporaryPath.c_str(), outputPath.c_str()) != 0)
  {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], outputPath.c_str());
    return 1;
  }
  return 0;
}
