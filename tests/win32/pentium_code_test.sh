#!/bin/sh
# Fails when the program holds a single instruction that the first Pentium (P5) cannot run:
# CMOVcc, FCMOVcc, FCOMI and the long NOP of the Pentium Pro, MMX, SSE and all that came
# later. Windows 2000 runs on a Pentium, and so must every byte of code in the exe, whether
# it is ever run or not: its own code, its start-up code and whatever the link took from
# the toolchain's libraries.
#   tests/win32/pentium_code_test.sh OBJDUMP PROGRAM LINK_MAP
# OBJDUMP is mingw-w64's; LINK_MAP is the map the linker wrote with PROGRAM (-Wl,-Map).
#
# Every section that the PE section table marks executable (or as code) is disassembled
# whole, except what the map shows the linker put there as data (the lists of static
# constructors and destructors); each piece between is disassembled on its own, so that no
# data can put the disassembly out of step. Each instruction must be one of the Pentium's,
# which are listed below; anything else fails, with its address, the function it stands in
# and the object or archive member it came from, as the map tells. So do the later
# instructions in encodings that older processors take otherwise: UD2 (Intel documents it
# from the Pentium Pro on; to a Pentium it is an undefined opcode), PAUSE (a NOP there) and
# TZCNT (a BSF there), and whatever objdump cannot decode.
set -eu
[ $# -eq 3 ] || { echo "usage: $0 OBJDUMP PROGRAM LINK_MAP" >&2; exit 2; }
objdump=$1
program=$2
map=$3
for file in "$program" "$map"; do
  [ -s "$file" ] || { echo "$file is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Little-endian unsigned numbers of the file, at a byte offset.
u32() { od -An -tu4 -j "$1" -N4 "$program" | tr -d ' '; }
u16() { od -An -tu2 -j "$1" -N2 "$program" | tr -d ' '; }

# The section table: each executable section's name and addresses.
pe=$(u32 60)
[ "$(od -An -c -j "$pe" -N4 "$program" | tr -d ' ')" = 'PE\0\0' ] ||
  { echo "$program is no PE file" >&2; exit 1; }
sections=$(u16 $((pe + 6)))
optional_size=$(u16 $((pe + 20)))
image_base=$(u32 $((pe + 24 + 28)))
table=$((pe + 24 + optional_size))
: >"$work/sections"
i=0
while [ "$i" -lt "$sections" ]; do
  entry=$((table + i * 40))
  characteristics=$(u32 $((entry + 36)))
  # IMAGE_SCN_MEM_EXECUTE or IMAGE_SCN_CNT_CODE
  if [ $((characteristics & 0x20000020)) -ne 0 ]; then
    name=$(dd if="$program" bs=1 skip="$entry" count=8 2>/dev/null | tr -d '\000')
    start=$((image_base + $(u32 $((entry + 12)))))
    echo "$name $start $((start + $(u32 $((entry + 8)))))" >>"$work/sections"
  fi
  i=$((i + 1))
done
[ -s "$work/sections" ] || { echo "$program has no executable section" >&2; exit 1; }

# A hex number ("0x" or not) as a number, for the awk programs below.
awk_hex='
  function hex(text,   value, i) {
    text = tolower(text)
    sub(/^0x/, "", text)
    value = 0
    for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return value
  }
'

# The map's pieces, in its memory map: "code|data START END WHERE", and "symbol ADDRESS NAME".
# Input sections of code are .text's, .init's and .fini's and the linker's fill between
# them; what else the linker put in a section of code (LONG entries, .ctors, .dtors) is data.
awk "$awk_hex"'
  function piece(name, address, size, where,   kind) {
    if (size <= 0) return
    kind = (name ~ /^(\.text|\.init|\.fini|\.gnu\.linkonce\.t)/ || name == "*fill*") ? "code" : "data"
    printf "%s %d %d %s\n", kind, address, address + size, where
  }
  /^Linker script and memory map/ { in_map = 1; next }
  !in_map { next }
  # An input section, on one line or with its address and size on the next.
  /^ [^ *]/ || /^ \*fill\*/ {
    pending = ""
    if (NF >= 3 && $2 ~ /^0x/ && $3 ~ /^0x/) { piece($1, hex($2), hex($3), NF >= 4 ? $4 : "(the linker)"); next }
    if (NF == 1) pending = $1
    next
  }
  /^ +0x[0-9a-f]+ +0x[0-9a-f]+ / && pending != "" { piece(pending, hex($1), hex($2), $3); pending = ""; next }
  # Data that the linker script itself puts down.
  /^ +0x[0-9a-f]+ +0x[0-9a-f]+ (LONG|QUAD|SHORT|BYTE|SQUAD) / { piece("LONG", hex($1), hex($2), "(the linker script)"); next }
  # A symbol, not an assignment of the script.
  /^ +0x[0-9a-f]+ +[^ 0]/ && !/ = / {
    name = $0
    sub(/^ +0x[0-9a-f]+ +/, "", name)
    printf "symbol %d %s\n", hex($1), name
  }
' "$map" >"$work/map"
grep -q '^code ' "$work/map" || { echo "$map lists no code" >&2; exit 1; }

# The stretches to disassemble: each executable section less the data inside it.
awk '
  FNR == NR { if ($1 == "data") { data_start[++count] = $2; data_end[count] = $3 }; next }
  {
    start = $2
    while (1) {
      # The first data from `start` on within the section.
      next_start = $3; next_end = $3
      for (i = 1; i <= count; i++) {
        if (data_end[i] > start && data_start[i] < next_start) { next_start = data_start[i]; next_end = data_end[i] }
      }
      if (next_start < start) next_start = start
      if (next_start > start) printf "%s %d %d\n", $1, start, next_start
      if (next_end >= $3) break
      start = next_end
    }
  }
' "$work/map" "$work/sections" >"$work/stretches"

: >"$work/code"
while read -r section start end; do
  lines_before=$(wc -l <"$work/code")
  "$objdump" -D -z --no-show-raw-insn -j "$section" --start-address="$start" \
    --stop-address="$end" "$program" | grep -E '^ *[0-9a-f]+:	' >>"$work/code" || true
  if [ "$(wc -l <"$work/code")" -eq "$lines_before" ]; then
    echo "$section from $start to $end of $program could not be disassembled" >&2
    exit 1
  fi
done <"$work/stretches"

awk -v program="$program" "$awk_hex"'
  function words(list, set,   n, all, i) {
    n = split(list, all, " ")
    for (i = 1; i <= n; i++) set[all[i]] = 1
  }
  BEGIN {
    # The Pentium'"'"'s instructions as objdump spells them (AT&T): the 8086 to the 486, and
    # what the Pentium added (CPUID, RDTSC, CMPXCHG8B, RDMSR, WRMSR, RSM); the x87 unit.
    # Taken as they stand:
    words("aaa aad aam aas arpl bound bswap cbtw cwtl cwtd cltd clc cld cli clts cmc cpuid " \
          "cmpxchg8b daa das enter hlt int int3 into invd invlpg iretw lahf lar lgdt lidt " \
          "lldt lmsw lsl ltr nop rdmsr rdtsc rsm sahf sgdt sidt sldt smsw stc std sti str " \
          "verr verw wait wbinvd wrmsr xlat movsbw movsbl movswl movzbw movzbl movzwl " \
          "fwait f2xm1 fabs fchs fclex fnclex fcompp fcos fdecstp fincstp finit fninit " \
          "fld1 fldl2e fldl2t fldlg2 fldln2 fldpi fldz fnop fpatan fprem fprem1 fptan " \
          "frndint fscale fsin fsincos fsqrt ftst fucom fucomp fucompp fxam fxch fxtract " \
          "fyl2x fyl2xp1 ffree fldcw fnstcw fstcw fnstsw fstsw fldenv fnstenv fstenv frstor " \
          "fnsave fsave fbld fbstp faddp fdivp fdivrp fmulp fsubp fsubrp", plain)
    # With or without an operand size (b, w, l):
    words("adc add and bsf bsr bt btc btr bts call cmp cmps cmpxchg dec div idiv imul in " \
          "inc ins iret jmp lcall lds leave les lfs lgs ljmp lods lret lss lea mov movs mul " \
          "neg not or out outs pop popa popf push pusha pushf rcl rcr ret rol ror sal sar " \
          "sbb scas shl shld shr shrd stos sub test xadd xchg xor", sized)
    # With or without the size of a memory operand (s, l, t, ll):
    words("fadd fcom fcomp fdiv fdivr fiadd ficom ficomp fidiv fidivr fild fimul fist " \
          "fistp fisub fisubr fld fmul fst fstp fsub fsubr", x87)
    # Prefixes, which objdump writes as words of their own.
    words("lock rep repz repnz repe repne data16 addr16 cs ds es fs gs ss", prefix)
  }
  function pentium(mnemonic, operands,   base) {
    if (operands ~ /%([xyz]?mm[0-9]|k[0-7]|bnd|tmm)/) return 0
    if (mnemonic == "nop") return operands == ""
    if (mnemonic in plain) return 1
    if (mnemonic ~ /^j(n?(a|ae|b|be|c|e|g|ge|l|le|o|p|s|z)|pe|po|cxz|ecxz)$/) return 1
    if (mnemonic ~ /^set(n?(a|ae|b|be|c|e|g|ge|l|le|o|p|s|z)|pe|po)$/) return 1
    if (mnemonic ~ /^loop(n?[ez])?$/) return 1
    if (mnemonic in sized) return 1
    base = mnemonic
    if (sub(/[bwl]$/, "", base) && (base in sized)) return 1
    if (mnemonic in x87) return 1
    base = mnemonic
    if (sub(/ll$/, "", base) && (base in x87)) return 1
    base = mnemonic
    if (sub(/[slt]$/, "", base) && (base in x87)) return 1
    return 0
  }
  FNR == NR {
    if ($1 == "symbol") { name = $0; sub(/^symbol [0-9]+ /, "", name); symbol_at[++symbols] = $2; symbol_name[symbols] = name }
    else if ($1 == "code") { code_start[++pieces] = $2; code_end[pieces] = $3; code_file[pieces] = $4 }
    next
  }
  # Where an address lies: the function (the last symbol at or before it in its piece) and
  # the object or archive member.
  function where(address,   i, file, start, best, name) {
    file = "no piece of the link map"; start = 0
    for (i = 1; i <= pieces; i++) {
      if (address >= code_start[i] && address < code_end[i]) { file = code_file[i]; start = code_start[i]; break }
    }
    best = -1; name = ""
    for (i = 1; i <= symbols; i++) {
      if (symbol_at[i] >= start && symbol_at[i] <= address && symbol_at[i] > best) { best = symbol_at[i]; name = symbol_name[i] }
    }
    # A function of the file'"'"'s own has no name in the map.
    return (name == "" ? "a local function" : name) " in " file
  }
  {
    address = $1
    sub(/:$/, "", address)
    instruction = $0
    sub(/^ *[0-9a-f]+:\t/, "", instruction)
    sub(/ +$/, "", instruction)
    n = split(instruction, token, " ")
    first = 1
    while (first < n && (token[first] in prefix)) first++
    operands = ""
    for (i = first + 1; i <= n; i++) operands = operands (operands == "" ? "" : " ") token[i]
    checked++
    if (!pentium(token[first], operands)) {
      found++
      printf "  0x%s  %-30s  %s\n", address, instruction, where(hex(address))
    }
  }
  END {
    if (checked == 0) { print "no instruction of " program " was checked"; exit 1 }
    if (found) {
      printf "%d of the %d instructions in %s are beyond the Pentium (P5)\n", found, checked, program
      exit 1
    }
    printf "all %d instructions in %s run on a Pentium (P5)\n", checked, program
  }
' "$work/map" "$work/code" >"$work/report" || { sed -n '$p' "$work/report" >&2; sed '$d' "$work/report" >&2; exit 1; }
cat "$work/report"
