setparameter 'Geladen', 'ja';
setparameter 'Zweite', 'Zeile';
