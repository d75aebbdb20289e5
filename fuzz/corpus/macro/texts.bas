var t, u;
t := '  Zeugnis für ''Anna''  ';
u := upper(trim(t)) & lower(t) & substr(t, 3, 7) & str(3.14159, 3) & realtostr(2.5);
if isnum('3,5') or not(isnum('x')) then u := u & round(2.5) & round2(2.345) & abs(-3) & sqr(16) & ln(exp(1));
fehler u;
