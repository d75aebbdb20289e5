var a, i, j, s;
for i := 1 to 5 do
  for j := 0 to 2 do a[i, j] := i * j;
s := '';
i := 5;
while i > 0 do begin s := s & a[i, 2] & ','; i := i - 1; end;
hinweis s & ' ' & len(s) & ' ' & (7 div 2) & ' ' & (7 mod 3) & ' ' & 2 ^ 10;
