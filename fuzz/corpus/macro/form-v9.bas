setparameter 'Geladen', 'v9';
