var d, e;
d := '24.12.2023';
if isdate(d) then
  e := date() & ' ' & datediff(d, '01.01.2024') & ' ' & year(d) & month(d) & day(d) & weekday(d) & advance(d, 40);
hinweis e;
